-- Objects in the generic dialect.
CREATE TABLE sales.orders (id INT PRIMARY KEY, total DECIMAL(10, 2), note VARCHAR(100));
CREATE TABLE sales.orders_copy AS SELECT * FROM sales.orders;
CREATE VIEW sales.v_orders AS SELECT id FROM sales.orders;
CREATE INDEX orders_total ON sales.orders (total);
ALTER TABLE sales.orders ADD note2 VARCHAR(10);
DROP TABLE sales.orders_copy;
GRANT SELECT ON sales.orders TO reader;
REVOKE SELECT ON sales.orders FROM reader;

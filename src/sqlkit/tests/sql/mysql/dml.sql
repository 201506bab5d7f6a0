-- Changing data in MySQL.
INSERT INTO shop.orders (id, customer_id, total) VALUES (1, 2, 9.99), (2, 3, 5.00) AS new
ON DUPLICATE KEY UPDATE total = new.total;

INSERT IGNORE INTO shop.tags SET name = 'sale';

INSERT INTO shop.order_archive SELECT * FROM shop.orders WHERE created_at < '2020-01-01';

REPLACE INTO shop.settings (k, v) VALUES ('mode', 'live');

UPDATE LOW_PRIORITY shop.orders o
JOIN shop.payments p ON p.order_id = o.id
SET o.status = 'paid', p.matched = 1
WHERE p.amount >= o.total;

UPDATE shop.counters SET hits = hits + 1 ORDER BY id LIMIT 1;

DELETE o, i FROM shop.orders o JOIN shop.order_items i ON i.order_id = o.id WHERE o.status = 'void';

DELETE FROM shop.sessions WHERE expires_at < NOW() ORDER BY expires_at LIMIT 1000;

LOAD DATA LOCAL INFILE '/tmp/orders.csv' INTO TABLE shop.orders
FIELDS TERMINATED BY ',' ENCLOSED BY '"' LINES TERMINATED BY '\n' IGNORE 1 LINES;

TRUNCATE TABLE shop.sessions;

-- Multi-table DELETE: a target that is an alias of the FROM or USING tables is that alias; a
-- target that is no alias is a table.
DELETE FROM o, i USING shop.orders AS o JOIN shop.order_items AS i ON i.order_id = o.id;
DELETE ignored_log, i FROM ignored_log JOIN shop.order_items i ON i.id = ignored_log.item_id;

-- Explicit partition selection on the target; the row alias after SET assignments.
DELETE FROM shop.events PARTITION (p2019, p2020) WHERE kind = 'debug';
UPDATE shop.events PARTITION (p2021) SET kind = 'info' WHERE kind = 'notice';
INSERT INTO shop.totals SET day = CURDATE(), amount = 5 AS t(d, a)
ON DUPLICATE KEY UPDATE amount = shop.totals.amount + a;
INSERT INTO shop.totals (day, amount) VALUES (CURDATE(), 1)
ON DUPLICATE KEY UPDATE amount = (VALUES(amount) + 1);

LOAD XML LOCAL INFILE '/tmp/customers.xml' INTO TABLE shop.customers ROWS IDENTIFIED BY '<customer>' (id, name);
INSERT INTO shop.region_copy TABLE shop.regions;

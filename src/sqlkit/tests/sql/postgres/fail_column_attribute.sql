-- A stray word between two column definitions.
CREATE TABLE billing.sales (customer_id varchar(1), s "order_date" date, product_id integer);

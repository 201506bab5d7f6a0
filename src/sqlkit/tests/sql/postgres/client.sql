-- psql meta-commands and variables.
\set ON_ERROR_STOP on
\set customer 42
\timing on
SELECT * FROM shop.orders WHERE customer_id = :customer;
SELECT :'customer' AS as_text, :"customer" AS as_identifier;
\echo done with :customer
\i post_load.sql
\copy shop.orders TO 'orders.csv' CSV HEADER
\connect reporting
SELECT count(*) FROM shop.daily \gset
\q

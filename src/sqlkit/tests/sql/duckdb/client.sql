-- Dot commands of the DuckDB command line.
.mode csv
.headers on
.output orders.csv
SELECT * FROM shop.orders;
.output
.timer on
.read more_queries.sql
SELECT count(*) FROM shop.orders;

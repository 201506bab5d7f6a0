-- OPERATOR() names an operator, never a function.
SELECT a OPERATOR(pg_catalog.plus) b FROM shop.orders;

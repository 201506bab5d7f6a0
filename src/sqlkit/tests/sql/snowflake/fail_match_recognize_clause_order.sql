-- MATCH_RECOGNIZE's clauses come in their order: MEASURES before PATTERN and DEFINE.
SELECT * FROM shop.public.prices
MATCH_RECOGNIZE (ORDER BY ts PATTERN (up+) DEFINE up AS price > PREV(price) MEASURES COUNT(*) AS n);

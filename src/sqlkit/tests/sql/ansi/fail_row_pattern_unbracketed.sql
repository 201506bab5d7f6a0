-- The row pattern of MATCH_RECOGNIZE is always in parentheses.
SELECT * FROM sales.ticks MATCH_RECOGNIZE (ORDER BY ts PATTERN a DEFINE a AS TRUE);

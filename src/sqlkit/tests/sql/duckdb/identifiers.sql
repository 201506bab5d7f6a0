-- Identifiers: names are case-insensitive and keep the case they were written in; double quotes
-- quote any name ("" stands for "). Keywords of the categories reserved and type_function of
-- duckdb_keywords() name objects only quoted; unreserved and column_name keywords are names.
SELECT "select", "Order Id", "a""b"
FROM "table" AS "from", main."group" g;

-- Keywords that DuckDB does not reserve, as tables, columns and aliases.
SELECT name, type, data, value, delete, update, set AS options
FROM logs AS source JOIN target ON source.id = target.id;
INSERT INTO source (name, type) VALUES ('a', 'b');
UPDATE target SET data = 1 WHERE type = 2;
CREATE TABLE events (year INT, date DATE, json JSON);

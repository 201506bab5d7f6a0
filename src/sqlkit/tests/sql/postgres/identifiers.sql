-- Identifiers: unquoted names fold to lower case and may hold $ after the first letter; quoted
-- names keep their case, "" stands for ", U&"..." spells code points. Key words listed
-- "reserved" name nothing unquoted; "non-reserved" and "non-reserved (cannot be function or
-- type)" key words name tables and columns.
SELECT "select", "Order Id", "a""b", U&"d\0061t", price$usd
FROM "table" AS "from", public."user" u;

-- Non-reserved key words as names: tables, columns, aliases and functions.
SELECT name, type, data, key, value, version, action AS options, position
FROM names AS source JOIN target t ON source.id = t.id;
INSERT INTO action (name, type) VALUES ('a', 'b');
UPDATE options SET data = 1 WHERE type = 2;
CREATE TABLE source (year INT, int INT, time TEXT, json JSONB);
SELECT version(), comment(1), cycle(2);

-- Comments: -- to the end of the line; /* */ nests.
SELECT /* outer /* inner */ outer */ 1;

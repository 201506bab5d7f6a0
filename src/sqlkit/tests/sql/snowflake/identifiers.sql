-- Identifiers: unquoted names fold to upper case and may hold $; double quotes keep the case and
-- quote any name ("" stands for "). The reserved keywords of the manual's list name objects only
-- quoted; the keywords it limits only in SHOW commands (ACCOUNT, DATABASE, SCHEMA ...) are names.
SELECT "select", "Order Id", "a""b", price$usd
FROM "table" AS "from", db.public."group" g;

-- Keywords that Snowflake does not reserve, as tables, columns and aliases.
SELECT name, type, data, database, schema, account, limit AS window
FROM logs AS source JOIN target ON source.id = target.id;
INSERT INTO account (name, type) VALUES ('a', 'b');
UPDATE target SET data = 1 WHERE type = 2;
CREATE TABLE schema (database INT, fetch INT, window INT);

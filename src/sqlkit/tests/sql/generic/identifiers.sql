-- Identifiers in the generic dialect: double quotes and backquotes quote names; words reserved
-- in every dialect name objects only quoted, other keywords are names.
SELECT "select", `from`, "Order Id", name, type, data AS value
FROM "table" AS t, logs source;
INSERT INTO action (name, type) VALUES ('a', 'b');
UPDATE options SET data = 1 WHERE type = 2;
CREATE TABLE source (year INT, date DATE);

-- Identifiers: regular names fold to upper case, delimited names keep their case and may hold any
-- character, a doubled quote stands for one. Reserved words name objects only when delimited;
-- non-reserved key words (the standard's list of them) are names as they are.
SELECT "select", "Order Id", "a""b", ORDER_TOTAL, order_total
FROM "group"."order" AS "from", sales_2024 s;

-- Non-reserved key words of the standard as table, column and alias names.
SELECT name, type, data, "key", level, final.action AS options
FROM names AS final JOIN schema_data sd ON final.level = sd.level;
INSERT INTO action (name, type) VALUES ('a', 'b');
UPDATE options SET data = 1 WHERE type = 2;
CREATE TABLE source (admin INT, length INT, path INT);

-- Comments: a double dash to the end of the line, or /* ... */ in the line or over several.
SELECT /* inline */ a -- to the end
FROM /* over
two lines */ t;

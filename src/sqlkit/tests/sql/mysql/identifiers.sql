-- Identifiers: unquoted names may hold letters, digits, $ and _ and may start with a digit;
-- backquotes delimit any name (`` stands for `). Words marked (R) in the manual's list name
-- objects only when quoted, other keywords are names as they are; after a dot any word names.
SELECT `select`, `Order Id`, `a``b`, 1st_place, price$usd, t.`key`, t.order
FROM `database`.`table` AS t, shop.orders o;

-- Keywords that are not reserved name tables, columns and aliases.
SELECT name, type, status, data, value, level, action AS comment
FROM logs AS source JOIN target ON source.id = target.id;
INSERT INTO status (name, value) VALUES ('a', 1);
UPDATE target SET level = 1 WHERE type = 2;
CREATE TABLE events (date DATE, year INT, text TEXT, bit BIT, timestamp TIMESTAMP);

-- Comments: #, -- followed by a space, and /* */.
SELECT 1 # hash
-- dash
/* block */;

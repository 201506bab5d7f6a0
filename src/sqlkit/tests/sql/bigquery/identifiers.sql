-- Identifiers: unquoted names are letters, digits and _; backquotes quote any name and a path of
-- names; project ids may hold dashes unquoted. Only the words of the reserved keyword list need
-- quotes: the many other keywords (CHECK, OUTPUT, TABLE, DATE ...) are names as they are.
SELECT `select`, `Order Id`, t.`from`
FROM `my-project.dataset.table` AS t, my-project.dataset.events e;

-- Words that are no reserved keywords of BigQuery, as tables, columns and aliases.
SELECT check, output, table, date, value, primary, unique AS references
FROM dataset.check AS output JOIN dataset.table t ON output.id = t.id;
INSERT INTO dataset.output (check, foreign) VALUES (1, 2);
UPDATE dataset.check SET constraint = 1 WHERE grant = 2;
CREATE TABLE dataset.insert (delete INT64, drop INT64, alter INT64);

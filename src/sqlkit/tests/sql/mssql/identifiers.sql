-- Identifiers: regular names start with a letter, _, @ or #, and may hold $ and digits; delimited
-- names use brackets (]] stands for ]) or, with QUOTED_IDENTIFIER on, double quotes. Reserved
-- keywords name objects only when delimited.
SELECT [select], "from", [a]]b], [Order Id], _private, a$b
FROM [dbo].[table] AS [t], dbo.[key] k, "user".orders u;

-- Words that are keywords of Transact-SQL but not reserved name tables, columns and aliases.
SELECT name, type, status, date, value, level, count, action AS result
FROM logs AS source JOIN target ON source.id = target.id;
INSERT INTO status (name, value) VALUES ('a', 1);
UPDATE target SET level = 1 WHERE type = 2;
CREATE TABLE partition (name NVARCHAR(10), data INT, offset INT);

-- Variables, temporary tables and table variables are names of their own.
DECLARE @key INT;
SELECT @key = [key] FROM #work w, ##shared s;

-- Literals and identifiers.
SELECT 'it''s', N'national', U&'d\0061t\+000061', X'0FA1', B'1010',
       12, -3.5, 1.5E-3, .5, TRUE, FALSE, NULL, UNKNOWN,
       DATE '2024-02-29', TIME '12:30:00', TIMESTAMP '2024-02-29 12:30:00',
       INTERVAL '3' MONTH, INTERVAL '1-2' YEAR TO MONTH
FROM "Quoted Schema"."Table ""With"" Quotes" AS "t 1";

SELECT "select", "FROM"."where" FROM "from" AS "FROM";

SELECT a /* block
comment */ , b -- line comment
FROM plain_table;

-- JSON built from key and value pairs, with its NULL and type clauses.
SELECT JSON_OBJECT(KEY 'id' VALUE o.id, 'total' VALUE o.total ABSENT ON NULL RETURNING VARCHAR(200)),
       JSON_ARRAY(o.id, o.total NULL ON NULL)
FROM sales.orders AS o;

-- A Unicode escape string may name its own escape character.
SELECT U&'d!0061t!+000061' UESCAPE '!' FROM lit.t;

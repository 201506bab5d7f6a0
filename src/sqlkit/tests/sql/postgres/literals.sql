-- Literals and identifiers in PostgreSQL.
SELECT 'it''s', E'line\nbreak\'', U&'d\0061t\+000061', $$dollar 'quoted'$$, $tag$with $$ inside$tag$,
       B'1010', X'1F', 42, 3.5, 4e-2, .001, TRUE, NULL,
       '2024-02-29'::date, int4 '7', point '(1,2)', interval '2 hours 30 minutes',
       ARRAY[1, 2, 3], '{1,2}'::int[], ROW(1, 'a'), '{"a": 1}'::jsonb -> 'a',
       $1, "Mixed Case", "quote""inside", U&"d\0061t"
FROM "Schema"."Table Name" AS t, public.plain_name_1$ AS p;

SELECT 1 /* outer /* nested */ still outer */ + 2 AS three;

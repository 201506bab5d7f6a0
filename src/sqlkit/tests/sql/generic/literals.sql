-- Literals and identifiers in the generic dialect.
SELECT 'it''s', E'esc\n', $$dollar$$, X'1F', 42, 3.5, 1e3, TRUE, NULL, DATE '2024-02-29',
       "double quoted", `back quoted`, @var, @@global_var, $1, :named, ?, a$b
FROM "Schema"."Table", `db`.`tbl`;

-- PostgreSQL rejects a postfix operator since version 14.
SELECT 5 ! FROM calc.inputs;

-- Transactions and calls in the generic dialect.
BEGIN;
SAVEPOINT a;
ROLLBACK TO SAVEPOINT a;
COMMIT;
CALL sales.refresh(1);
SET search_path = sales;
SHOW search_path;

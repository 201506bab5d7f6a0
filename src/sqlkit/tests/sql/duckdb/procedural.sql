-- Transactions, settings, prepared statements and variables in DuckDB.
BEGIN TRANSACTION;
UPDATE shop.orders SET total = 0 WHERE total < 0;
COMMIT;

BEGIN;
DELETE FROM shop.sessions;
ROLLBACK;

SET threads = 2;
SET GLOBAL memory_limit = '1GB';
RESET threads;
SET VARIABLE cutoff = DATE '2024-01-01';
SELECT * FROM shop.orders WHERE created_at > getvariable('cutoff');

PREPARE orders_of AS SELECT * FROM shop.orders WHERE customer_id = $1;
EXECUTE orders_of(42);
DEALLOCATE orders_of;

CALL pragma_version();
SHOW TABLES;
SHOW ALL TABLES;

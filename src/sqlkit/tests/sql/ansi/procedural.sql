-- Transactions, cursors and routine calls.
START TRANSACTION ISOLATION LEVEL SERIALIZABLE;
SET TRANSACTION READ ONLY;
SAVEPOINT before_cleanup;
DELETE FROM sales.drafts;
ROLLBACK TO SAVEPOINT before_cleanup;
RELEASE SAVEPOINT before_cleanup;
COMMIT WORK;

DECLARE open_orders CURSOR FOR SELECT id FROM sales.orders WHERE status = 'open';
OPEN open_orders;
FETCH NEXT FROM open_orders INTO :order_id;
CLOSE open_orders;

CALL maintenance.rebuild_totals(2024);

ROLLBACK;

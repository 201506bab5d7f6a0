-- Batches, variables, control of flow, errors and cursors in Transact-SQL.
CREATE OR ALTER PROCEDURE dbo.usp_ProcessQueue
    @BatchSize INT = 100,
    @Processed INT OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Id INT, @Total MONEY = 0;
    DECLARE @Done TABLE (Id INT PRIMARY KEY);
    SET @Processed = 0;

    WHILE @Processed < @BatchSize
    BEGIN
        SELECT TOP 1 @Id = QueueID FROM dbo.Queue WHERE Taken = 0;
        IF @Id IS NULL
            BREAK;
        ELSE IF @Id < 0
        BEGIN
            SET @Id = NULL;
            CONTINUE;
        END
        INSERT INTO @Done (Id) VALUES (@Id);
        SET @Processed += 1;
    END

    BEGIN TRY
        BEGIN TRANSACTION;
        SAVE TRANSACTION BeforeDelete;
        DELETE q FROM dbo.Queue q JOIN @Done d ON d.Id = q.QueueID;
        COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        RAISERROR (N'Queue step failed: %s', 16, 1, N'delete');
        THROW;
    END CATCH
    RETURN 0;
END
GO

DECLARE order_cursor CURSOR LOCAL FAST_FORWARD FOR
    SELECT OrderID FROM dbo.Orders WHERE Status = 'open';
DECLARE @OrderID INT;
OPEN order_cursor;
FETCH NEXT FROM order_cursor INTO @OrderID;
WHILE @@FETCH_STATUS = 0
BEGIN
    PRINT CONCAT('order ', @OrderID);
    SELECT Total FROM dbo.OrderLines WHERE OrderID = @OrderID
    FETCH NEXT FROM order_cursor INTO @OrderID;
END
CLOSE order_cursor;
DEALLOCATE order_cursor;
GO

DECLARE @Retries INT = 0;
retry:
SET @Retries = @Retries + 1;
WAITFOR DELAY '00:00:05';
IF @Retries < 3
    GOTO retry;
EXEC dbo.usp_ProcessQueue @BatchSize = 10, @Processed = @Retries OUTPUT;
EXECUTE (N'SELECT COUNT(*) FROM dbo.Queue');
EXEC sp_executesql N'SELECT * FROM dbo.Orders WHERE OrderID = @id', N'@id INT', @id = 7;
GO

DECLARE @handle UNIQUEIDENTIFIER;
BEGIN DIALOG CONVERSATION @handle
    FROM SERVICE [//Shop/Sender] TO SERVICE '//Shop/Receiver' ON CONTRACT [//Shop/Contract];
SEND ON CONVERSATION @handle MESSAGE TYPE [//Shop/Request] (N'<order id="1"/>');
RECEIVE TOP (1) conversation_handle, message_body FROM dbo.ShopQueue;
GO

-- Cursor names without @: scroll cursors, positioned UPDATE and DELETE, FETCH right after a
-- statement that has no semicolon.
DECLARE price_cursor CURSOR GLOBAL SCROLL KEYSET FOR
    SELECT ProductID, Amount FROM dbo.Price FOR UPDATE OF Amount;
DECLARE legacy_cursor INSENSITIVE SCROLL CURSOR FOR SELECT ProductID FROM dbo.Products;
OPEN GLOBAL price_cursor;
FETCH ABSOLUTE 3 FROM GLOBAL price_cursor INTO @Id, @Amount;
UPDATE dbo.Price SET Amount = Amount * 1.1 WHERE CURRENT OF GLOBAL price_cursor;
FETCH PRIOR FROM price_cursor;
DELETE FROM dbo.Price WHERE CURRENT OF price_cursor;
SELECT @Id = 0
FETCH NEXT FROM price_cursor INTO @Id, @Amount
CLOSE price_cursor;
DEALLOCATE GLOBAL price_cursor;
DEALLOCATE legacy_cursor;

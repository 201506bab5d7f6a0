-- Changing data in Transact-SQL.
INSERT INTO dbo.AuditLog (EventType, CreatedAt)
OUTPUT inserted.AuditID INTO @NewIds (AuditID)
VALUES (N'login', SYSUTCDATETIME());

INSERT dbo.Archive SELECT * FROM dbo.Orders WHERE OrderDate < '20200101';

INSERT INTO #Staging EXEC dbo.usp_LoadStaging @Batch = 3;

UPDATE o SET o.Status = 'late'
FROM dbo.Orders o
JOIN dbo.Shipments s ON s.OrderID = o.OrderID
WHERE s.ShippedAt IS NULL;

UPDATE TOP (100) dbo.Queue SET Taken = 1 OUTPUT deleted.QueueID WHERE Taken = 0;

DELETE FROM dbo.Orders
FROM dbo.Orders o INNER JOIN dbo.Blocked b ON b.CustomerID = o.CustomerID;

DELETE TOP (50) FROM @Pending WHERE Done = 1;

MERGE dbo.Stock WITH (HOLDLOCK) AS t
USING (SELECT Sku, Qty FROM staging.StockDelta) AS s
ON t.Sku = s.Sku
WHEN MATCHED THEN UPDATE SET t.Qty = s.Qty
WHEN NOT MATCHED BY TARGET THEN INSERT (Sku, Qty) VALUES (s.Sku, s.Qty)
WHEN NOT MATCHED BY SOURCE THEN DELETE
OUTPUT $action, inserted.Sku;

TRUNCATE TABLE staging.StockDelta;

BULK INSERT dbo.Imports FROM 'C:\data\imports.csv' WITH (FIELDTERMINATOR = ',', FIRSTROW = 2);

-- One-part targets with a column list; only the rowset functions stand for a remote rowset.
INSERT INTO Customers (CustomerID, Name) VALUES (1, N'a');
INSERT Suppliers (SupplierID) SELECT SupplierID FROM staging.Suppliers;
INSERT INTO OPENQUERY(LinkedSrv, 'SELECT id FROM remote_db.dbo.t') VALUES (1);
UPDATE OPENQUERY(LinkedSrv, 'SELECT id FROM remote_db.dbo.t') SET id = 2;

-- Rowset functions, XML and JSON shaping, sampling and query hints.
SELECT j.id, j.name, j.extra
FROM OPENJSON(@json, '$.items')
     WITH (id INT '$.id', name NVARCHAR(50) '$.name', extra NVARCHAR(MAX) '$.extra' AS JSON) AS j
CROSS APPLY OPENJSON(j.extra) AS e;
SELECT * FROM OPENXML(@handle, '/root/row', 2) WITH (id INT, name NVARCHAR(50));
SELECT * FROM OPENQUERY(LinkedSrv, 'SELECT id FROM remote_db.dbo.t') AS r;
SELECT * FROM OPENROWSET(BULK 'C:\in\data.json', SINGLE_CLOB) AS doc;
SELECT * FROM OPENDATASOURCE('MSOLEDBSQL', 'Data Source=srv2;Integrated Security=SSPI').Sales.dbo.Orders;

SELECT o.OrderID, o.Total FROM dbo.Orders AS o FOR XML PATH('order'), ROOT('orders'), TYPE;
SELECT o.OrderID FROM dbo.Orders AS o FOR XML RAW, ELEMENTS XSINIL;
SELECT o.OrderID FROM dbo.Orders AS o FOR XML AUTO;
SELECT o.OrderID FROM dbo.Orders AS o FOR JSON PATH, WITHOUT_ARRAY_WRAPPER, INCLUDE_NULL_VALUES;

SELECT * FROM (SELECT Region, Quarter, Amount FROM dbo.Sales) AS s
PIVOT (SUM(Amount) FOR Quarter IN ([Q1], [Q2], [Q3], [Q4])) AS p;
SELECT Region, Quarter, Amount FROM dbo.SalesWide
UNPIVOT (Amount FOR Quarter IN (Q1, Q2, Q3, Q4)) AS u;

SELECT * FROM dbo.Events TABLESAMPLE (10 PERCENT) REPEATABLE (42);
SELECT * FROM dbo.Events TABLESAMPLE SYSTEM (1000 ROWS);
SELECT * FROM dbo.Orders WHERE CustomerID = @c
OPTION (RECOMPILE, MAXDOP 1, HASH JOIN, OPTIMIZE FOR (@c UNKNOWN), USE HINT ('DISABLE_OPTIMIZED_NESTED_LOOP'));

UPDATE dbo.Stock SET Qty = Qty - 1 OUTPUT deleted.Qty, inserted.Qty INTO dbo.StockLog (OldQty, NewQty)
WHERE Sku = 'A1';
DELETE FROM dbo.Sessions OUTPUT deleted.* INTO @expired WHERE Expires < SYSUTCDATETIME();

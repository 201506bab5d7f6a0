/* Nightly load of the order facts (SQL Server Agent job "ERP nightly", step 2). */
SET NOCOUNT ON;
GO

IF OBJECT_ID('tempdb..#staged_orders') IS NOT NULL
    DROP TABLE #staged_orders;

SELECT o.OrderID,
       o.CustomerID,
       o.OrderDate,
       SUM(l.Quantity * l.UnitPrice) AS NetAmount
INTO #staged_orders
FROM dbo.Orders AS o
INNER JOIN [dbo].[Order_Lines] AS l ON l.OrderID = o.OrderID
WHERE o.OrderDate >= DATEADD(DAY, -1, CAST(GETDATE() AS date))
GROUP BY o.OrderID, o.CustomerID, o.OrderDate;
GO

INSERT INTO reporting.Invoices (InvoiceID, CustomerID, InvoiceDate, NetAmount)
SELECT s.OrderID, s.CustomerID, s.OrderDate, s.NetAmount
FROM #staged_orders AS s
JOIN dbo.Customers AS c ON c.CustomerID = s.CustomerID -- billing accounts
WHERE NOT EXISTS (SELECT 1 FROM reporting.Invoices AS i WHERE i.InvoiceID = s.OrderID);

DROP TABLE #staged_orders;
GO

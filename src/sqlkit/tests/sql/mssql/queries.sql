-- Queries and their clauses in Transact-SQL.
SELECT TOP (10) WITH TIES o.OrderID, c.[Company Name], Total = o.Freight + 1
FROM dbo.Orders AS o WITH (NOLOCK)
INNER JOIN [Sales].[Customers] c ON c.CustomerID = o.CustomerID
CROSS APPLY dbo.fn_OrderLines(o.OrderID) AS l
OUTER APPLY (SELECT TOP 1 s.ShippedAt FROM dbo.Shipments s WHERE s.OrderID = o.OrderID) AS s
WHERE o.OrderDate >= '20240101'
ORDER BY o.Freight DESC
OPTION (RECOMPILE, MAXDOP 1);

WITH Sales_CTE (SalesPersonID, NumberOfOrders) AS
(
    SELECT SalesPersonID, COUNT(*)
    FROM Sales.SalesOrderHeader
    WHERE SalesPersonID IS NOT NULL
    GROUP BY SalesPersonID
)
SELECT AVG(NumberOfOrders) AS "Average Sales Per Person"
FROM Sales_CTE;

SELECT p.ProductID, p.Name
INTO #Expensive
FROM Production.Product p
WHERE p.ListPrice > 1000;

SELECT * FROM #Expensive e
LEFT JOIN ##SharedLookup g ON g.ProductID = e.ProductID
ORDER BY e.ProductID
OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY;

-- A name may open with '#' where it is no table: an alias.
SELECT #p.Name FROM (SELECT DISTINCT Name FROM #Expensive) #p
JOIN Production.Product AS ##q ON ##q.Name = #p.Name;

SELECT VendorID, [250] AS Emp1, [251] AS Emp2
FROM (SELECT PurchaseOrderID, EmployeeID, VendorID FROM Purchasing.PurchaseOrderHeader) p
PIVOT (COUNT(PurchaseOrderID) FOR EmployeeID IN ([250], [251])) AS pvt;

SELECT name FROM sys.objects FOR JSON PATH, ROOT('objects');

SELECT DB_NAME() AS db, @@ROWCOUNT AS rows_seen, IIF(1 > 0, 'y', 'n') AS yes
UNION ALL
SELECT 'x', 0, 'n';

-- AI functions name their model in the arguments; a model is no table.
SELECT d.id, AI_GENERATE_EMBEDDINGS(d.body USE MODEL dbo.TextEmbedder) AS v,
       AI_GENERATE_EMBEDDINGS(N'query text' USE MODEL Embedder PARAMETERS '{"dimensions": 384}')
FROM dbo.Documents AS d;

-- A comparison operator may hold spaces between its characters.
SELECT a FROM dbo.Pairs WHERE a ! = b AND a ! < 1 AND b ! > 2 AND a > = 0 AND a < > b AND a !< 1;

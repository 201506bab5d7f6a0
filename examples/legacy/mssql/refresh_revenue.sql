CREATE PROCEDURE dbo.usp_RefreshDailyRevenue
    @Since date
AS
BEGIN
    SET NOCOUNT ON;

    DELETE FROM finance.reporting.Revenue_Daily WHERE order_date >= @Since;

    INSERT INTO finance.reporting.Revenue_Daily (order_date, revenue, paying_customers)
    SELECT o.OrderDate, SUM(l.Quantity * l.UnitPrice), COUNT(DISTINCT c.CustomerID)
    FROM dbo.Orders o
    JOIN dbo.Order_Lines l ON l.OrderID = o.OrderID
    JOIN dbo.Customers c ON c.CustomerID = o.CustomerID
    WHERE o.OrderDate >= @Since
    GROUP BY o.OrderDate;

    UPDATE audit.JobRuns
    SET FinishedAt = SYSUTCDATETIME()
    WHERE JobName = N'RefreshDailyRevenue';
END
GO

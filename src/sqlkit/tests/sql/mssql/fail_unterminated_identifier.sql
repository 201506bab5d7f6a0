-- A bracketed identifier running to the end of the file.
SELECT [Order Id FROM dbo.Orders;

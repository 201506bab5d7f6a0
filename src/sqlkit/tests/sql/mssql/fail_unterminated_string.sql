-- A string literal running to the end of the file.
SELECT N'open
FROM dbo.Orders;

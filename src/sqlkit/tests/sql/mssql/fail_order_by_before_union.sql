-- ORDER BY belongs to the whole UNION, after its last member; a member needs brackets for its own.
SELECT TOP (5) OrderID FROM dbo.Orders ORDER BY Total DESC
UNION
SELECT TOP (5) OrderID FROM dbo.Returns ORDER BY Total DESC;

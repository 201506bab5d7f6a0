-- Ad-hoc report kept by the sales team.
DECLARE @Top int = 20;

WITH ranked AS (
    SELECT p.SKU, p.Product_Name, SUM(l.Quantity) AS Units,
           ROW_NUMBER() OVER (ORDER BY SUM(l.Quantity) DESC) AS rn
    FROM [Products] p
    JOIN [Order_Lines] l ON l.ProductID = p.ProductID
    GROUP BY p.SKU, p.Product_Name
)
SELECT TOP (@Top) SKU, Product_Name, Units
FROM ranked
ORDER BY rn;

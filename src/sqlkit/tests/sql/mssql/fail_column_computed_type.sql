-- A computed column takes the type of its expression: PERSISTED cannot follow a type.
CREATE TABLE sales.Lines (Qty INT, Total AS Qty * 2 PERSISTED INT)

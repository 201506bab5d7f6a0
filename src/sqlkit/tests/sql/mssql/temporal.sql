-- System-versioned temporal tables, ledger tables, and the queries that read their history.
CREATE TABLE dbo.Price (
    ProductID INT PRIMARY KEY,
    Amount MONEY NOT NULL,
    ValidFrom DATETIME2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL,
    ValidTo DATETIME2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL,
    PERIOD FOR SYSTEM_TIME (ValidFrom, ValidTo)
) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.PriceHistory));

CREATE TABLE dbo.Payments (PaymentID INT, Amount MONEY) WITH (LEDGER = ON (APPEND_ONLY = ON));
CREATE TABLE dbo.Balances (AccountID INT, Balance MONEY) WITH (SYSTEM_VERSIONING = ON, LEDGER = ON);
ALTER TABLE dbo.Price SET (SYSTEM_VERSIONING = OFF);

SELECT * FROM dbo.Price FOR SYSTEM_TIME AS OF '2024-01-01' AS p WHERE p.ProductID = 1;
SELECT * FROM dbo.Price FOR SYSTEM_TIME BETWEEN @from AND @to;
SELECT * FROM dbo.Price FOR SYSTEM_TIME FROM @from TO @to;
SELECT * FROM dbo.Price FOR SYSTEM_TIME CONTAINED IN ('2023-01-01', '2024-01-01');
SELECT p.ProductID, h.Amount
FROM dbo.Price AS p
JOIN dbo.Price FOR SYSTEM_TIME ALL AS h ON h.ProductID = p.ProductID;

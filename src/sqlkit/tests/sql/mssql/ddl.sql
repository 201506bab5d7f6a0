-- Objects, permissions and server administration in Transact-SQL.
CREATE TABLE dbo.Customers (
    CustomerID INT IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Customers PRIMARY KEY CLUSTERED,
    Name NVARCHAR(100) NOT NULL,
    Email VARCHAR(256) NULL UNIQUE,
    CreatedAt DATETIME2(3) NOT NULL DEFAULT SYSUTCDATETIME(),
    RowVer ROWVERSION,
);
GO

CREATE NONCLUSTERED INDEX IX_Customers_Name ON dbo.Customers (Name) INCLUDE (Email)
WITH (ONLINE = ON);
CREATE STATISTICS Customers_Name ON dbo.Customers (Name, Email) WITH FULLSCAN;
CREATE TABLE #staged (id INT, code VARCHAR(10));
CREATE STATISTICS staged_code ON #staged (code) WITH SAMPLE 50 PERCENT, NORECOMPUTE;
GO

-- Graph tables: nodes and the edges between them, walked by MATCH.
CREATE TABLE dbo.Person (PersonID INT PRIMARY KEY, Name NVARCHAR(100)) AS NODE;
CREATE TABLE dbo.FriendOf (Since DATE) AS EDGE ON [PRIMARY];
SELECT p2.Name FROM dbo.Person p1, dbo.FriendOf f, dbo.Person p2
WHERE MATCH(p1-(f)->p2) AND p1.Name = N'Ann';
GO

CREATE OR ALTER VIEW dbo.vActiveCustomers
WITH SCHEMABINDING
AS
SELECT CustomerID, Name FROM dbo.Customers WHERE Email IS NOT NULL;
GO

CREATE TRIGGER dbo.trg_Customers_Audit ON dbo.Customers
AFTER INSERT, UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    IF UPDATE(Email) OR (UPDATE (Name) AND COLUMNS_UPDATED() & 2 > 0)
        INSERT INTO dbo.AuditLog (CustomerID) SELECT CustomerID FROM inserted;
END;
GO

ALTER TABLE dbo.Customers ADD Phone VARCHAR(20) NULL;
ALTER TABLE dbo.Customers DROP COLUMN Phone;
DROP TABLE IF EXISTS dbo.OldCustomers;
GO

DISABLE TRIGGER dbo.trg_Customers_Audit ON dbo.Customers;
ENABLE TRIGGER dbo.trg_Customers_Audit ON dbo.Customers;
GRANT SELECT ON dbo.Customers TO ReportingRole;
DENY DELETE ON dbo.Customers TO ReportingRole;
REVOKE SELECT ON dbo.Customers FROM ReportingRole;
GO

EXECUTE AS USER = 'auditor';
SELECT USER_NAME();
REVERT;
GO

USE master;
BACKUP DATABASE Sales TO DISK = 'D:\backup\sales.bak' WITH COMPRESSION, INIT;
RESTORE DATABASE SalesCopy FROM DISK = 'D:\backup\sales.bak' WITH RECOVERY;
DBCC CHECKDB (Sales) WITH NO_INFOMSGS;
EXEC sp_configure 'show advanced options', 1;
RECONFIGURE WITH OVERRIDE;
CHECKPOINT;
KILL 53;
SHUTDOWN WITH NOWAIT;
GO

-- Administration statements of Transact-SQL: backup and restore, DBCC, bulk load, server
-- settings, sessions, security principals and storage objects.
BACKUP DATABASE Sales TO DISK = N'D:\bak\Sales.bak' WITH INIT, COMPRESSION, STATS = 10;
BACKUP LOG Sales TO DISK = N'D:\bak\Sales.trn';
RESTORE DATABASE Sales FROM DISK = N'D:\bak\Sales.bak'
  WITH MOVE 'Sales' TO 'E:\data\Sales.mdf', REPLACE, NORECOVERY;
RESTORE FILELISTONLY FROM DISK = N'D:\bak\Sales.bak';
DBCC CHECKDB (Sales) WITH NO_INFOMSGS, ALL_ERRORMSGS;
DBCC SHRINKFILE (N'Sales_log', 1);
DBCC FREEPROCCACHE;
BULK INSERT dbo.Staging FROM 'C:\in\rows.csv' WITH (FIELDTERMINATOR = ';', FIRSTROW = 2);
EXEC sp_configure 'show advanced options', 1;
RECONFIGURE WITH OVERRIDE;
CHECKPOINT 10;
KILL 53 WITH STATUSONLY;
WAITFOR TIME '22:00';
SET DEADLOCK_PRIORITY LOW;
SET LOCK_TIMEOUT 1000;
SET IDENTITY_INSERT dbo.Orders ON;
SET CONTEXT_INFO 0x01;
SET STATISTICS IO, TIME ON;
GO

CREATE LOGIN app_login WITH PASSWORD = 'S3cret!' MUST_CHANGE, CHECK_POLICY = ON;
CREATE LOGIN [CORP\svc_app] FROM WINDOWS;
CREATE USER app_user FOR LOGIN app_login WITH DEFAULT_SCHEMA = app;
CREATE ROLE app_readers AUTHORIZATION dbo;
ALTER ROLE app_readers ADD MEMBER app_user;
ALTER SERVER ROLE sysadmin ADD MEMBER [CORP\svc_app];
GRANT SELECT ON SCHEMA::app TO app_readers;
DENY DELETE ON OBJECT::dbo.Orders TO app_user;
CREATE SCHEMA app AUTHORIZATION dbo;
ALTER SCHEMA app TRANSFER dbo.Settings;
CREATE SYNONYM app.Orders FOR Sales.dbo.Orders;
CREATE SEQUENCE app.OrderNumbers AS INT START WITH 1000 INCREMENT BY 1 CACHE 50;
CREATE TYPE app.IdList AS TABLE (Id INT PRIMARY KEY);
CREATE XML SCHEMA COLLECTION app.InvoiceSchema AS N'<xsd:schema/>';
CREATE PARTITION FUNCTION pfYear (DATE) AS RANGE RIGHT FOR VALUES ('20230101', '20240101');
CREATE PARTITION SCHEME psYear AS PARTITION pfYear ALL TO ([PRIMARY]);
CREATE FULLTEXT CATALOG ftDocs AS DEFAULT;
CREATE FULLTEXT INDEX ON dbo.Documents (Body LANGUAGE 1033) KEY INDEX PK_Documents ON ftDocs;
CREATE STATISTICS st_Orders_Date ON dbo.Orders (OrderDate) WITH FULLSCAN;
UPDATE STATISTICS dbo.Orders st_Orders_Date WITH SAMPLE 50 PERCENT;
DROP STATISTICS dbo.Orders.st_Orders_Date;
CREATE EVENT SESSION slow_queries ON SERVER
  ADD EVENT sqlserver.sql_statement_completed (WHERE duration > 1000000)
  ADD TARGET package0.event_file (SET filename = N'slow.xel');
ALTER EVENT SESSION slow_queries ON SERVER STATE = START;
GO

-- CLR routines: the body is a method of a registered assembly.
CREATE ASSEMBLY TextTools FROM 'C:\clr\TextTools.dll' WITH PERMISSION_SET = SAFE;
GO
CREATE FUNCTION dbo.RegexMatch (@input NVARCHAR(MAX), @pattern NVARCHAR(200)) RETURNS BIT
AS EXTERNAL NAME TextTools.[TextTools.Regex].IsMatch;
GO
CREATE PROCEDURE dbo.ExportFile @path NVARCHAR(260)
AS EXTERNAL NAME TextTools.[TextTools.Files].Export;
GO

-- Module signing, Service Broker conversation groups and the text-pointer statements.
ADD SIGNATURE TO dbo.ExportFile BY CERTIFICATE SigningCert WITH PASSWORD = 'pw';
ADD COUNTER SIGNATURE TO dbo.ExportFile BY CERTIFICATE SigningCert;
GET CONVERSATION GROUP @group FROM dbo.OrderQueue;
MOVE CONVERSATION @handle TO @group;
DECLARE @ptr VARBINARY(16);
SELECT @ptr = TEXTPTR(Body) FROM dbo.LegacyDocs WHERE DocID = 1;
READTEXT dbo.LegacyDocs.Body @ptr 0 100;
WRITETEXT dbo.LegacyDocs.Body @ptr 'replacement';
UPDATETEXT dbo.LegacyDocs.Body @ptr 0 NULL 'prefix';
GO

-- Azure Synapse: bulk load with COPY INTO, renaming an object.
COPY INTO dbo.StagingTrips (TripID 1, Fare DEFAULT 0 2)
FROM 'https://account.blob.core.windows.net/trips/2024/*.csv'
WITH (FILE_TYPE = 'CSV', FIRSTROW = 2, FIELDTERMINATOR = ',');
RENAME OBJECT dbo.StagingTrips TO Trips;

-- Lines of sqlcmd and of the batch separator.
:setvar TargetDb Sales
:on error exit
USE $(TargetDb);
GO
SELECT * FROM $(TargetDb).dbo.Orders;
GO 2
:r .\post_deploy.sql
PRINT 'done'
go

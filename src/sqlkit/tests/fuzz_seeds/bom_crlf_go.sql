select [a]]b] from #t
GO

-- WITH TIES keeps the rows that tie with the last one, so the rows need an order.
SELECT * FROM inv.parts FETCH FIRST 10 PERCENT ROWS WITH TIES;

-- A word that starts no statement.
SELECT 1;
FROBNICATE shop.orders;

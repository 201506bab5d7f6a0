-- WITH ORDINALITY numbers the rows of a function in FROM, never a call in the select list.
SELECT unnest(ARRAY[1, 2]) WITH ORDINALITY;

-- WINDOW is reserved: no function may take its name.
SELECT window(a) FROM calc.inputs;

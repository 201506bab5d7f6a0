-- CHECK opens a statement only as CHECK TABLE.
CHECK (total > 0);

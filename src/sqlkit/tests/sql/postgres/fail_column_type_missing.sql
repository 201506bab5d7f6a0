-- Without AS query every column needs its type.
CREATE TABLE billing.notes (id, body text);

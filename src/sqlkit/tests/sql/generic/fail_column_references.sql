-- REFERENCES needs the table it points to.
CREATE TABLE ops.links (host_id INTEGER REFERENCES);

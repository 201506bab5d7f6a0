-- The step of an identity needs its value.
CREATE TABLE crm.events (id INT IDENTITY START 1 INCREMENT);

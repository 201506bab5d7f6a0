-- A constraint that cannot be deferred cannot start deferred.
CREATE TABLE billing.links (id int REFERENCES billing.items NOT DEFERRABLE INITIALLY DEFERRED);

-- An index needs its key columns.
CREATE TABLE shop.items (id INT, KEY ix_id USING BTREE);

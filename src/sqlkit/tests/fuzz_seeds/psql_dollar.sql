\set x 1
select :'x', $q$ $$ $q$ /* a /* b */ c */ from t

-- SnowSQL commands, variables and stage file transfers.
!set variable_substitution=true
!define db=shop
SELECT * FROM &{db}.public.orders WHERE total > &min_total;
PUT file:///tmp/orders.csv @shop.public.my_stage/orders/ AUTO_COMPRESS = TRUE;
GET @shop.public.my_stage/export/ file:///tmp/export/;
LIST @shop.public.my_stage PATTERN = '.*[.]csv';
REMOVE @shop.public.my_stage/orders/ PATTERN = '.*[.]gz';
LS @shop.public.my_stage;
RM @~/staged/orders.csv.gz;
!exit

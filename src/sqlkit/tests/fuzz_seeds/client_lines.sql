!set a=1
select &{db}.s.t, $$x$$ from @st/p/ // c
.mode csv

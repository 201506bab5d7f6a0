select * from {{ ref('m') }} {% if x %}where a = 1{% endif %} {# note #}

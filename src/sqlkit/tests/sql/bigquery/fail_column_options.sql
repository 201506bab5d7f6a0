-- OPTIONS takes its list in brackets.
CREATE TABLE shop.items (sku STRING OPTIONS description = 'x');

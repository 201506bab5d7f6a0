-- CONSTRAINT names the constraint that follows it.
CREATE TABLE hr.badges (id INTEGER, CONSTRAINT badge_pk);

-- Column definitions and table constraints of the standard (CREATE TABLE, ALTER TABLE).
CREATE TABLE hr.employees (
  id INTEGER GENERATED ALWAYS AS IDENTITY (START WITH 1 INCREMENT BY 1) PRIMARY KEY,
  dept_id INTEGER CONSTRAINT emp_dept_fk REFERENCES hr.departments (id)
    MATCH SIMPLE ON UPDATE CASCADE ON DELETE SET DEFAULT,
  name CHARACTER VARYING(100) NOT NULL,
  salary DECIMAL(10, 2) DEFAULT 0 CHECK (salary >= 0),
  bonus DECIMAL(10, 2) GENERATED ALWAYS AS (salary / 10),
  hired DATE,
  CONSTRAINT emp_name_uq UNIQUE (name, hired),
  FOREIGN KEY (dept_id) REFERENCES hr.departments (id) DEFERRABLE INITIALLY DEFERRED
);

ALTER TABLE hr.employees ADD COLUMN email VARCHAR(200) UNIQUE;
ALTER TABLE hr.employees ADD CONSTRAINT emp_bonus_ck CHECK (bonus <= salary);
ALTER TABLE hr.employees ALTER COLUMN salary SET DEFAULT 1000;
ALTER TABLE hr.employees DROP COLUMN bonus RESTRICT;

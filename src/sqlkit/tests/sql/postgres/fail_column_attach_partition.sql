-- ATTACH PARTITION names the table it attaches.
ALTER TABLE billing.invoices ATTACH PARTITION FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');

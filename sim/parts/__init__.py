"""Parts to wire to the simulated header and buses."""

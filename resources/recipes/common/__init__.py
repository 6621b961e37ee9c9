"""What several recipes share. A change here runs every recipe again."""

#!/usr/bin/env bash
# Follows every relative link of the Markdown documents under DIR, as a reader of DIR would:
# each link must name a file or folder that exists there, and a "#part" of a link to a Markdown
# document must name one of its headings (as the usual Markdown renderers make anchors of them).
# Links to web pages (http:, https:, mailto:) are not followed.
#   bash scripts/check_links.sh DIR     (exit status 1 when a link leads nowhere)
set -euo pipefail
dir=${1:?usage: check_links.sh DIR}
[ -d "$dir" ] || { echo "no folder $dir"; exit 1; }
find "$dir" -name '*.md' -print0 | LC_ALL=C sort -z | xargs -0 perl -e '
  use strict; use warnings;
  # The anchors of a document: each heading lower-cased, without punctuation, blanks as "-".
  sub anchors {
    my ($file) = @_;
    my %seen;
    open(my $in, "<", $file) or return {};
    my $fenced = 0;
    while (my $line = <$in>) {
      $fenced = !$fenced if $line =~ /^```/;
      next if $fenced || $line !~ /^#+\s+(.*?)\s*$/;
      my $anchor = lc $1;
      $anchor =~ s/[^\w\- ]//g;
      $anchor =~ s/ /-/g;
      $seen{$anchor} = 1;
    }
    return \%seen;
  }
  my $bad = 0;
  for my $doc (@ARGV) {
    open(my $in, "<", $doc) or die "$doc: $!";
    my $text = do { local $/; <$in> };
    $text =~ s/^```.*?^```//gms;       # code blocks hold no links
    (my $base = $doc) =~ s{[^/]*$}{};
    while ($text =~ /\]\(([^)\s]+)\)/g) {
      my $link = $1;
      next if $link =~ /^(https?|mailto):/;
      my ($path, $part) = split /#/, $link, 2;
      my $target = $path eq "" ? $doc : $base . $path;
      if (!-e $target) {
        print "$doc: the link $link leads nowhere\n";
        $bad = 1;
      } elsif (defined $part && $target =~ /\.md$/ && !anchors($target)->{$part}) {
        print "$doc: the link $link names no heading of $path\n";
        $bad = 1;
      }
    }
  }
  exit $bad;
'

# The libraries of src/ as the build makes them, and every file's includes as the compiler reads
# them, for the guards scripts/check-layers and scripts/check-host-headers.
#
# A library is what a CMakeLists.txt under src/ declares with veskar_library, add_library or
# add_executable; it holds the files of that folder and of its sub-folders without a
# CMakeLists.txt of their own. Where one folder declares several, a set() list names each one's
# files, a header goes with the source file of its name, and the library of a file(GLOB) takes
# the rest of the folder its pattern names. Layers come from VESKAR_LAYERS in src/CMakeLists.txt (lowest first), the folders
# that may reach the operating system from VESKAR_MACHINE_LAYERS.
package SourceTree;

use strict;
use warnings;
use File::Basename qw(dirname basename);
use File::Find ();

# Reads the tree under $root (the folder that holds src/).
sub new {
  my ($class, $root) = @_;
  my $self = bless {src => "$root/src", libraries => {}, owner => {}, unowned => []}, $class;
  my %top = Commands(Slurp("$self->{src}/CMakeLists.txt"));
  $self->{layers} = [ListOf(\%top, 'VESKAR_LAYERS')];
  $self->{machine} = [ListOf(\%top, 'VESKAR_MACHINE_LAYERS')];
  $self->ReadLibraries();
  return $self;
}

sub Layers { return @{$_[0]{layers}} }
sub Library { return $_[0]{libraries}{$_[1]} }
sub Libraries { return map { $_[0]{libraries}{$_} } sort keys %{$_[0]{libraries}} }

# The library a file (path relative to src/) belongs to, or undef.
sub OwnerOf { return $_[0]{owner}{$_[1]} }

# The layer a path relative to src/ lies in: the longest entry of VESKAR_LAYERS it starts with.
# Files directly in src/ form the program, above every layer.
sub LayerOf {
  my ($self, $path) = @_;
  return scalar(@{$self->{layers}}) unless $path =~ m{/};
  my ($best, $rank) = (-1, undef);
  for my $i (0 .. $#{$self->{layers}}) {
    my $layer = $self->{layers}[$i];
    ($best, $rank) = (length $layer, $i) if index($path, "$layer/") == 0 && length $layer > $best;
  }
  return $rank;
}

# The layer of a library: that of its folder.
sub LayerOfLibrary {
  my ($self, $lib) = @_;
  return $self->LayerOf($lib->{folder} eq '.' ? 'CMakeLists.txt' : "$lib->{folder}/CMakeLists.txt");
}

sub IsMachine {
  my ($self, $path) = @_;
  return scalar grep { index($path, "$_/") == 0 } @{$self->{machine}};
}

# Every library the given one links, itself and the libraries below them; the packages they link.
sub Reach {
  my ($self, $name) = @_;
  my (%libs, %packages);
  my @todo = ($name);
  while (defined(my $next = shift @todo)) {
    next if $libs{$next}++;
    my $lib = $self->{libraries}{$next} or next;
    $packages{$_} = 1 for @{$lib->{packages}};
    push @todo, @{$lib->{links}};
  }
  return (\%libs, \%packages);
}

# The files of src/ that the compiler may read, relative to src/.
sub Files {
  my ($self) = @_;
  return sort keys %{$self->{owner}}, @{$self->{unowned}};
}

# Every include directive of a file: [line, form, name, target] with form '<' or '"' (undef when
# a macro names the header), target the file under src/ it reaches (relative), undef for one
# outside the tree, or '..' for one in the tree's folder but outside src/.
sub Includes {
  my ($self, $file) = @_;
  my @found;
  my $text = StripComments(Slurp("$self->{src}/$file"));
  my $line = 1;
  for my $logical (split /(?<!\\)\n/, $text) {
    my $lines = 1 + ($logical =~ tr/\n//);
    (my $joined = $logical) =~ s/\\\n//g;
    if ($joined =~ /^\s*(?:#|%:)\s*(?:include|include_next|import)\b\s*(.*)$/) {
      my $argument = $1;
      if ($argument =~ /^<([^>]*)>/ || $argument =~ /^"([^"]*)"/) {
        my ($form, $name) = (substr($argument, 0, 1), $1);
        push @found, [$line, $form, $name, $self->Resolve($file, $form, $name)];
      } else {
        push @found, [$line, undef, $argument, undef];
      }
    }
    $line += $lines;
  }
  return @found;
}

# Where the compiler finds a header: a quoted one beside the file first, then in src/ (the one
# include directory every library adds).
sub Resolve {
  my ($self, $file, $form, $name) = @_;
  my @bases = ($form eq '"' ? (dirname($file)) : (), '.');
  for my $base (@bases) {
    my $path = Normal($base eq '.' ? $name : "$base/$name");
    next unless defined $path && -f "$self->{src}/$path";
    return $path =~ m{^\.\.(/|$)} ? '..' : $path;
  }
  return undef;
}

# A relative path with "." and "x/.." taken out; undef for an absolute one.
sub Normal {
  my ($path) = @_;
  return undef if $path =~ m{^/};
  my @parts;
  for my $part (split m{/+}, $path) {
    next if $part eq '.' || $part eq '';
    if ($part eq '..' && @parts && $parts[-1] ne '..') {
      pop @parts;
    } else {
      push @parts, $part;
    }
  }
  return join '/', @parts;
}

# Comments become blanks (their line breaks stay, so lines keep their numbers); string and
# character literals stay as they are, so nothing in them starts a comment.
sub StripComments {
  my ($text) = @_;
  $text =~ s{
      ((?:u8|u|U|L)?R"([^()\\\s]{0,16})\(.*?\)\2")
    | ("(?:\\.|[^"\\\n])*")
    | ('(?:\\.|[^'\\\n])*')
    | (/\*.*?\*/)
    | (//(?:[^\n\\]|\\.)*)
  }{
      defined $1 ? $1 : defined $3 ? $3 : defined $4 ? $4
    : defined $5 ? ' ' . ($5 =~ tr/\n//cdr) : ($6 =~ tr/\n//cdr)
  }gsex;
  return $text;
}

sub Slurp {
  my ($path) = @_;
  open my $in, '<', $path or die "cannot read $path: $!\n";
  local $/;
  return scalar <$in>;
}

# The commands of a CMakeLists.txt: name => [argument lists], in order.
sub Commands {
  my ($text) = @_;
  $text =~ s/"(?:\\.|[^"\\])*"(*SKIP)(*FAIL)|#[^\n]*//g;
  my %commands;
  while ($text =~ /(\w+)\s*(\((?:[^()"]++|"(?:\\.|[^"\\])*"|(?-1))*\))/g) {
    my ($name, $body) = (lc $1, substr($2, 1, -1));
    push @{$commands{$name}}, [$body =~ /"(?:\\.|[^"\\])*"|[^\s"]+/g];
  }
  return %commands;
}

# The items of a variable that a set() in these commands defines.
sub ListOf {
  my ($commands, $variable) = @_;
  for my $args (@{$commands->{set} || []}) {
    return @$args[1 .. $#$args] if $args->[0] eq $variable;
  }
  return ();
}

sub ReadLibraries {
  my ($self) = @_;
  my (%folders, @files);
  File::Find::find({no_chdir => 1, wanted => sub {
    return unless -f $_;
    my $path = substr($_, length($self->{src}) + 1);
    if (basename($path) eq 'CMakeLists.txt') {
      $folders{dirname($path)} = 1;
    } elsif ($path !~ /\.(cmake|md)$/) {
      push @files, $path;
    }
  }}, $self->{src});
  my %byFolder;
  for my $file (@files) {
    my $folder = dirname($file);
    $folder = dirname($folder) until $folders{$folder} || $folder eq '.';
    push @{$byFolder{$folder}}, $file;
  }
  for my $folder (sort keys %folders) {
    $self->ReadFolder($folder, $byFolder{$folder} || []);
  }
}

# The libraries one CMakeLists.txt declares, and which of its folder's files each one holds.
sub ReadFolder {
  my ($self, $folder, $files) = @_;
  my $prefix = $folder eq '.' ? '' : "$folder/";
  my %commands = Commands(Slurp("$self->{src}/${prefix}CMakeLists.txt"));
  my (%lists, %globbed, %named, %rest);
  $lists{$_->[0]} = [@$_[1 .. $#$_]] for @{$commands{set} || []};
  # file(GLOB var .../sub/*.cpp): the folder (relative to this one) whose other files var holds.
  for my $args (grep { $_->[0] =~ /^GLOB/ } @{$commands{file} || []}) {
    my ($pattern) = grep { m{\*} } @$args;
    $globbed{$args->[1]} = defined $pattern && $pattern =~ m{^\$\{CMAKE_CURRENT_SOURCE_DIR\}/(.*)/[^/]*$} ? $1 : '';
  }
  my $declare = sub {
    my ($name, @links) = @_;
    my $lib = $self->{libraries}{$name} = {name => $name, folder => $folder, links => [], packages => []};
    $self->AddLinks($lib, @links);
  };
  # veskar_library(name links...) takes every source file of its folder.
  for my $args (@{$commands{veskar_library} || []}) {
    $declare->(@$args);
    $rest{''} = $args->[0];
  }
  for my $args (@{$commands{add_library} || []}, @{$commands{add_executable} || []}) {
    my ($name, @sources) = @$args;
    $declare->($name);
    for my $source (@sources) {
      if ($source =~ /^\$\{(\w+)\}$/) {
        $rest{$globbed{$1}} = $name if defined $globbed{$1};
        $named{"$prefix$_"} = $name for @{$lists{$1} || []};
      } elsif ($source !~ /^(STATIC|SHARED|MODULE|OBJECT|INTERFACE|EXCLUDE_FROM_ALL|WIN32)$/) {
        $named{"$prefix$source"} = $name;
      }
    }
  }
  for my $args (@{$commands{target_link_libraries} || []}) {
    my $lib = $self->{libraries}{$args->[0]} or next;
    $self->AddLinks($lib, @$args[1 .. $#$args]);
  }
  my %byStem = map { Stem($_) => $named{$_} } keys %named;
  for my $file (@$files) {
    my $within = dirname(substr($file, length $prefix));
    my $owner = $named{$file} // $byStem{Stem($file)} // $rest{$within eq '.' ? '' : $within} // $rest{''};
    if (defined $owner) {
      $self->{owner}{$file} = $owner;
    } else {
      push @{$self->{unowned}}, $file;
    }
  }
}

sub Stem { return $_[0] =~ s/\.[^.\/]*$//r }

sub AddLinks {
  my ($self, $lib, @items) = @_;
  for my $item (@items) {
    next if $item =~ /^(PUBLIC|PRIVATE|INTERFACE)$/;
    # A package found through pkg-config, or through CMake's own module (GIF::GIF).
    if ($item =~ /^PkgConfig::(\w+)$/ || $item =~ /^(\w+)::\1$/) {
      push @{$lib->{packages}}, $1;
    } elsif ($item =~ /^veskar_\w+$/) {
      push @{$lib->{links}}, $item;
    }
  }
}

1;

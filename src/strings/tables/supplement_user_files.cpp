#include "strings/CatalogueSource.h"

// What keeps the user's own files from going without their intent: a base folder set to one
// that holds them, a Trash entry younger than the minimum age, and the fast duplicate method,
// which compares names and sizes and keeps a file whose content differs.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"base_folder_ignored_format", "%1$@ is set to %2$@, which holds your own files, so it is not used: %3$@ stands in for it, and nothing of yours is offered here."},
    {"base_folder_overlap_format", "%1$@ is set to %2$@, which is, holds or lies inside %3$@, another folder of your data, so it is not used: %4$@ stands in for it."},
    {"base_folder_closed_format", "%1$@, the default of %2$@, leads to %3$@, which holds your own files, so it is not used and nothing takes its place: nothing below it is offered here."},
    {"base_folder_closed_overlap_format", "%1$@, the default of %2$@, leads to %3$@, which is, holds or lies inside %4$@, another folder of your data, so it is not used and nothing takes its place: nothing below it is offered here."},
    {"base_folder_settings_format", "Sorvana Dazovur keeps its settings in %1$@."},
    {"trash_downloads_below_minimum_age", "In the Trash for less than %d days: removed only when you tick it yourself"},
    {"trash_downloads_below_minimum_age_singular", "In the Trash for less than %d day: removed only when you tick it yourself"},
    {"duplicate_files_kept_content_differs", "Kept: its content differs from the copy that stays, so it is no duplicate."},
    {"duplicate_files_fast_method_desc", "Fast compares names and sizes, not content: a copy is removed only when its content equals the copy that stays."},
    {"duplicate_files_precise_method_desc", "Precise compares the whole content of the files."},
    {"duplicate_files_subtitle_fast", "Find files with the same name and size that are wasting space."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur finds files with the same name and size in your folders, which are most often copies of one another. It compares names and sizes, not content: before a copy is removed, its content is compared with the copy that stays, and a file that differs is kept."},
};

constexpr TextPair kPortuguese[] = {
    {"base_folder_ignored_format", "%1$@ está definido como %2$@, que contém os seus próprios arquivos, por isso não é usado: %3$@ fica no lugar, e nada seu é oferecido aqui."},
    {"base_folder_overlap_format", "%1$@ está definido como %2$@, que é, contém ou fica dentro de %3$@, outra pasta dos seus dados, por isso não é usado: %4$@ fica no lugar."},
    {"base_folder_closed_format", "%1$@, o padrão de %2$@, leva a %3$@, que contém os seus próprios arquivos, por isso não é usado e nada fica no lugar: nada abaixo dele é oferecido aqui."},
    {"base_folder_closed_overlap_format", "%1$@, o padrão de %2$@, leva a %3$@, que é, contém ou fica dentro de %4$@, outra pasta dos seus dados, por isso não é usado e nada fica no lugar: nada abaixo dele é oferecido aqui."},
    {"base_folder_settings_format", "O Sorvana Dazovur guarda as configurações em %1$@."},
    {"trash_downloads_below_minimum_age", "Na Lixeira há menos de %d dias: removido só quando você o marcar"},
    {"trash_downloads_below_minimum_age_singular", "Na Lixeira há menos de %d dia: removido só quando você o marcar"},
    {"duplicate_files_kept_content_differs", "Mantido: o conteúdo é diferente da cópia que fica, então não é uma duplicata."},
    {"duplicate_files_fast_method_desc", "Rápido compara nomes e tamanhos, não o conteúdo: uma cópia só é removida quando o conteúdo é igual ao da cópia que fica."},
    {"duplicate_files_precise_method_desc", "Preciso compara todo o conteúdo dos arquivos."},
    {"duplicate_files_subtitle_fast", "Encontre arquivos com o mesmo nome e tamanho que ocupam espaço."},
    {"duplicate_files_intro_description_fast", "O Sorvana Dazovur encontra nas suas pastas arquivos com o mesmo nome e tamanho, que quase sempre são cópias uns dos outros. Ele compara nomes e tamanhos, não o conteúdo: antes de remover uma cópia, compara o conteúdo dela com a cópia que fica, e um arquivo diferente é mantido."},
};

constexpr TextPair kSpanish[] = {
    {"base_folder_ignored_format", "%1$@ apunta a %2$@, que contiene tus propios archivos, así que no se usa: %3$@ ocupa su lugar y aquí no se ofrece nada tuyo."},
    {"base_folder_overlap_format", "%1$@ apunta a %2$@, que es, contiene o está dentro de %3$@, otra carpeta de tus datos, así que no se usa: %4$@ ocupa su lugar."},
    {"base_folder_closed_format", "%1$@, el valor por defecto de %2$@, lleva a %3$@, que contiene tus propios archivos, así que no se usa y nada ocupa su lugar: aquí no se ofrece nada de lo que hay debajo."},
    {"base_folder_closed_overlap_format", "%1$@, el valor por defecto de %2$@, lleva a %3$@, que es, contiene o está dentro de %4$@, otra carpeta de tus datos, así que no se usa y nada ocupa su lugar: aquí no se ofrece nada de lo que hay debajo."},
    {"base_folder_settings_format", "Sorvana Dazovur guarda su configuración en %1$@."},
    {"trash_downloads_below_minimum_age", "En la Papelera desde hace menos de %d días: solo se elimina si lo marcas tú"},
    {"trash_downloads_below_minimum_age_singular", "En la Papelera desde hace menos de %d día: solo se elimina si lo marcas tú"},
    {"duplicate_files_kept_content_differs", "Conservado: su contenido difiere de la copia que se queda, así que no es un duplicado."},
    {"duplicate_files_fast_method_desc", "Rápido compara nombres y tamaños, no el contenido: una copia solo se elimina si su contenido es igual al de la copia que se queda."},
    {"duplicate_files_precise_method_desc", "Preciso compara todo el contenido de los archivos."},
    {"duplicate_files_subtitle_fast", "Encuentra archivos con el mismo nombre y tamaño que desperdician espacio."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur busca en tus carpetas archivos con el mismo nombre y tamaño, que casi siempre son copias unos de otros. Compara nombres y tamaños, no el contenido: antes de eliminar una copia compara su contenido con la copia que se queda, y un archivo distinto se conserva."},
};

constexpr TextPair kGerman[] = {
    {"base_folder_ignored_format", "%1$@ ist auf %2$@ gesetzt, das deine eigenen Dateien enthält, und wird daher nicht verwendet: %3$@ tritt an seine Stelle, und nichts von dir wird hier angeboten."},
    {"base_folder_overlap_format", "%1$@ ist auf %2$@ gesetzt, das %3$@ ist, enthält oder darin liegt, einen anderen Ordner deiner Daten, und wird daher nicht verwendet: %4$@ tritt an seine Stelle."},
    {"base_folder_closed_format", "%1$@, der Standard von %2$@, führt nach %3$@, das deine eigenen Dateien enthält, und wird daher nicht verwendet, und nichts tritt an seine Stelle: Nichts darin wird hier angeboten."},
    {"base_folder_closed_overlap_format", "%1$@, der Standard von %2$@, führt nach %3$@, das %4$@ ist, enthält oder darin liegt, einen anderen Ordner deiner Daten, und wird daher nicht verwendet, und nichts tritt an seine Stelle: Nichts darin wird hier angeboten."},
    {"base_folder_settings_format", "Sorvana Dazovur speichert seine Einstellungen in %1$@."},
    {"trash_downloads_below_minimum_age", "Seit weniger als %d Tagen im Papierkorb: wird nur entfernt, wenn du es selbst anhakst"},
    {"trash_downloads_below_minimum_age_singular", "Seit weniger als %d Tag im Papierkorb: wird nur entfernt, wenn du es selbst anhakst"},
    {"duplicate_files_kept_content_differs", "Behalten: Der Inhalt weicht von der bleibenden Kopie ab, es ist also kein Duplikat."},
    {"duplicate_files_fast_method_desc", "Schnell vergleicht Namen und Größen, nicht den Inhalt: Eine Kopie wird nur entfernt, wenn ihr Inhalt der bleibenden Kopie gleicht."},
    {"duplicate_files_precise_method_desc", "Genau vergleicht den gesamten Inhalt der Dateien."},
    {"duplicate_files_subtitle_fast", "Finde Dateien mit gleichem Namen und gleicher Größe, die Speicherplatz verschwenden."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur findet in deinen Ordnern Dateien mit gleichem Namen und gleicher Größe, meist Kopien voneinander. Es vergleicht Namen und Größen, nicht den Inhalt: Bevor eine Kopie entfernt wird, wird ihr Inhalt mit der bleibenden Kopie verglichen, und eine abweichende Datei bleibt erhalten."},
};

constexpr TextPair kItalian[] = {
    {"base_folder_ignored_format", "%1$@ è impostato su %2$@, che contiene i tuoi file, quindi non viene usato: al suo posto c’è %3$@ e qui non viene proposto nulla di tuo."},
    {"base_folder_overlap_format", "%1$@ è impostato su %2$@, che è, contiene o si trova dentro %3$@, un’altra cartella dei tuoi dati, quindi non viene usato: al suo posto c’è %4$@."},
    {"base_folder_closed_format", "%1$@, il valore predefinito di %2$@, porta a %3$@, che contiene i tuoi file, quindi non viene usato e nulla lo sostituisce: qui non viene proposto nulla di ciò che contiene."},
    {"base_folder_closed_overlap_format", "%1$@, il valore predefinito di %2$@, porta a %3$@, che è, contiene o si trova dentro %4$@, un’altra cartella dei tuoi dati, quindi non viene usato e nulla lo sostituisce: qui non viene proposto nulla di ciò che contiene."},
    {"base_folder_settings_format", "Sorvana Dazovur conserva le sue impostazioni in %1$@."},
    {"trash_downloads_below_minimum_age", "Nel Cestino da meno di %d giorni: rimosso solo se lo selezioni tu"},
    {"trash_downloads_below_minimum_age_singular", "Nel Cestino da meno di %d giorno: rimosso solo se lo selezioni tu"},
    {"duplicate_files_kept_content_differs", "Conservato: il contenuto è diverso dalla copia che resta, quindi non è un duplicato."},
    {"duplicate_files_fast_method_desc", "Rapido confronta nomi e dimensioni, non il contenuto: una copia viene rimossa solo se il contenuto è uguale a quello della copia che resta."},
    {"duplicate_files_precise_method_desc", "Preciso confronta l’intero contenuto dei file."},
    {"duplicate_files_subtitle_fast", "Trova i file con lo stesso nome e la stessa dimensione che sprecano spazio."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur trova nelle tue cartelle i file con lo stesso nome e la stessa dimensione, che quasi sempre sono copie l’uno dell’altro. Confronta nomi e dimensioni, non il contenuto: prima di rimuovere una copia ne confronta il contenuto con la copia che resta, e un file diverso viene conservato."},
};

constexpr TextPair kFrench[] = {
    {"base_folder_ignored_format", "%1$@ vaut %2$@, qui contient vos propres fichiers : il n’est donc pas utilisé, %3$@ le remplace et rien de ce qui vous appartient n’est proposé ici."},
    {"base_folder_overlap_format", "%1$@ vaut %2$@, qui est, contient ou se trouve dans %3$@, un autre dossier de vos données : il n’est donc pas utilisé, %4$@ le remplace."},
    {"base_folder_closed_format", "%1$@, la valeur par défaut de %2$@, mène à %3$@, qui contient vos propres fichiers : il n’est donc pas utilisé et rien ne le remplace, rien de ce qu’il contient n’est proposé ici."},
    {"base_folder_closed_overlap_format", "%1$@, la valeur par défaut de %2$@, mène à %3$@, qui est, contient ou se trouve dans %4$@, un autre dossier de vos données : il n’est donc pas utilisé et rien ne le remplace, rien de ce qu’il contient n’est proposé ici."},
    {"base_folder_settings_format", "Sorvana Dazovur conserve ses réglages dans %1$@."},
    {"trash_downloads_below_minimum_age", "Dans la Corbeille depuis moins de %d jours : supprimé seulement si vous le cochez vous-même"},
    {"trash_downloads_below_minimum_age_singular", "Dans la Corbeille depuis moins de %d jour : supprimé seulement si vous le cochez vous-même"},
    {"duplicate_files_kept_content_differs", "Conservé : son contenu diffère de la copie qui reste, ce n’est donc pas un doublon."},
    {"duplicate_files_fast_method_desc", "Rapide compare les noms et les tailles, pas le contenu : une copie n’est supprimée que si son contenu est identique à celui de la copie qui reste."},
    {"duplicate_files_precise_method_desc", "Précis compare tout le contenu des fichiers."},
    {"duplicate_files_subtitle_fast", "Trouvez les fichiers de même nom et de même taille qui gaspillent de l’espace."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur trouve dans vos dossiers les fichiers de même nom et de même taille, le plus souvent des copies les uns des autres. Il compare les noms et les tailles, pas le contenu : avant de supprimer une copie, il compare son contenu avec la copie qui reste, et un fichier différent est conservé."},
};

constexpr TextPair kChinese[] = {
    {"base_folder_ignored_format", "%1$@ 被设为 %2$@，其中有您自己的文件，因此不会使用它：改用 %3$@，这里不会列出您的任何文件。"},
    {"base_folder_overlap_format", "%1$@ 被设为 %2$@，它就是、包含或位于 %3$@（您的另一个数据文件夹）之内，因此不会使用它：改用 %4$@。"},
    {"base_folder_closed_format", "%1$@ 是 %2$@ 的默认位置，它指向 %3$@，其中有您自己的文件，因此不会使用它，也没有替代的文件夹：这里不会列出其中的任何内容。"},
    {"base_folder_closed_overlap_format", "%1$@ 是 %2$@ 的默认位置，它指向 %3$@，该处就是、包含或位于 %4$@（您的另一个数据文件夹）之内，因此不会使用它，也没有替代的文件夹：这里不会列出其中的任何内容。"},
    {"base_folder_settings_format", "Sorvana Dazovur 将设置保存在 %1$@。"},
    {"trash_downloads_below_minimum_age", "放入废纸篓不足 %d 天：只有您亲自勾选时才会移除"},
    {"trash_downloads_below_minimum_age_singular", "放入废纸篓不足 %d 天：只有您亲自勾选时才会移除"},
    {"duplicate_files_kept_content_differs", "已保留：其内容与保留的副本不同，并非重复文件。"},
    {"duplicate_files_fast_method_desc", "快速只比较名称和大小，不比较内容：只有内容与保留的副本相同时，副本才会被移除。"},
    {"duplicate_files_precise_method_desc", "精确会比较文件的全部内容。"},
    {"duplicate_files_subtitle_fast", "查找名称和大小相同、浪费空间的文件。"},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur 会在您的文件夹中查找名称和大小相同的文件，它们大多是彼此的副本。它只比较名称和大小，不比较内容：移除副本之前，会将其内容与保留的副本进行比较，内容不同的文件会被保留。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"base_folder_ignored_format", "%1$@ 被設為 %2$@，其中有您自己的檔案，因此不會使用它：改用 %3$@，這裡不會列出您的任何檔案。"},
    {"base_folder_overlap_format", "%1$@ 被設為 %2$@，它就是、包含或位於 %3$@（您的另一個資料檔案夾）之內，因此不會使用它：改用 %4$@。"},
    {"base_folder_closed_format", "%1$@ 是 %2$@ 的預設位置，它指向 %3$@，其中有您自己的檔案，因此不會使用它，也沒有替代的檔案夾：這裡不會列出其中的任何內容。"},
    {"base_folder_closed_overlap_format", "%1$@ 是 %2$@ 的預設位置，它指向 %3$@，該處就是、包含或位於 %4$@（您的另一個資料檔案夾）之內，因此不會使用它，也沒有替代的檔案夾：這裡不會列出其中的任何內容。"},
    {"base_folder_settings_format", "Sorvana Dazovur 將設定儲存在 %1$@。"},
    {"trash_downloads_below_minimum_age", "放入垃圾桶不到 %d 天：只有您親自勾選時才會移除"},
    {"trash_downloads_below_minimum_age_singular", "放入垃圾桶不到 %d 天：只有您親自勾選時才會移除"},
    {"duplicate_files_kept_content_differs", "已保留：其內容與保留的副本不同，並非重複檔案。"},
    {"duplicate_files_fast_method_desc", "快速只比較名稱和大小，不比較內容：只有內容與保留的副本相同時，副本才會被移除。"},
    {"duplicate_files_precise_method_desc", "精確會比較檔案的全部內容。"},
    {"duplicate_files_subtitle_fast", "找出名稱和大小相同、佔用空間的檔案。"},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur 會在您的檔案夾中尋找名稱和大小相同的檔案，它們大多是彼此的副本。它只比較名稱和大小，不比較內容：移除副本之前，會將其內容與保留的副本比較，內容不同的檔案會被保留。"},
};

constexpr TextPair kJapanese[] = {
    {"base_folder_ignored_format", "%1$@ が %2$@ に設定されていますが、そこにはあなた自身のファイルがあるため使用しません。代わりに %3$@ を使い、あなたのファイルはここに表示されません。"},
    {"base_folder_overlap_format", "%1$@ が %2$@ に設定されていますが、そこはデータ用の別のフォルダ %3$@ そのものか、それを含むか、その中にあるため使用しません。代わりに %4$@ を使います。"},
    {"base_folder_closed_format", "%2$@ の既定のフォルダ %1$@ は %3$@ を指しており、そこにはあなた自身のファイルがあるため使用しません。代わりになるフォルダはなく、その中のものはここに表示されません。"},
    {"base_folder_closed_overlap_format", "%2$@ の既定のフォルダ %1$@ は %3$@ を指しており、そこはデータ用の別のフォルダ %4$@ そのものか、それを含むか、その中にあるため使用しません。代わりになるフォルダはなく、その中のものはここに表示されません。"},
    {"base_folder_settings_format", "Sorvana Dazovur は設定を %1$@ に保存します。"},
    {"trash_downloads_below_minimum_age", "ゴミ箱に入れてから %d日未満：自分でチェックしたときだけ削除されます"},
    {"trash_downloads_below_minimum_age_singular", "ゴミ箱に入れてから %d日未満：自分でチェックしたときだけ削除されます"},
    {"duplicate_files_kept_content_differs", "保持：内容が残すコピーと異なるため、重複ではありません。"},
    {"duplicate_files_fast_method_desc", "高速は名前とサイズを比較し、内容は比較しません。コピーは内容が残すコピーと同じ場合にのみ削除されます。"},
    {"duplicate_files_precise_method_desc", "精密はファイルの内容全体を比較します。"},
    {"duplicate_files_subtitle_fast", "容量を無駄にしている、名前とサイズが同じファイルを見つけます。"},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur は、フォルダ内で名前とサイズが同じファイルを見つけます。多くの場合、それらは互いのコピーです。比較するのは名前とサイズで、内容ではありません。コピーを削除する前に、その内容を残すコピーと比較し、異なるファイルは保持します。"},
};

constexpr TextPair kKorean[] = {
    {"base_folder_ignored_format", "%1$@이(가) %2$@(으)로 설정되어 있지만 그곳에는 사용자 자신의 파일이 있어 사용하지 않습니다. 대신 %3$@을(를) 사용하며, 여기에는 사용자의 파일이 표시되지 않습니다."},
    {"base_folder_overlap_format", "%1$@이(가) %2$@(으)로 설정되어 있지만 그곳은 데이터의 다른 폴더인 %3$@ 자체이거나 그것을 담고 있거나 그 안에 있어 사용하지 않습니다. 대신 %4$@을(를) 사용합니다."},
    {"base_folder_closed_format", "%2$@의 기본 폴더인 %1$@은(는) %3$@(으)로 이어지며 그곳에는 사용자 자신의 파일이 있어 사용하지 않습니다. 대신할 폴더가 없으며, 그 안의 항목은 여기에 표시되지 않습니다."},
    {"base_folder_closed_overlap_format", "%2$@의 기본 폴더인 %1$@은(는) %3$@(으)로 이어지며 그곳은 데이터의 다른 폴더인 %4$@ 자체이거나 그것을 담고 있거나 그 안에 있어 사용하지 않습니다. 대신할 폴더가 없으며, 그 안의 항목은 여기에 표시되지 않습니다."},
    {"base_folder_settings_format", "Sorvana Dazovur는 설정을 %1$@에 보관합니다."},
    {"trash_downloads_below_minimum_age", "휴지통에 넣은 지 %d일 미만: 직접 선택할 때만 제거됩니다"},
    {"trash_downloads_below_minimum_age_singular", "휴지통에 넣은 지 %d일 미만: 직접 선택할 때만 제거됩니다"},
    {"duplicate_files_kept_content_differs", "보관됨: 내용이 남는 사본과 달라 중복 파일이 아닙니다."},
    {"duplicate_files_fast_method_desc", "빠름은 내용이 아니라 이름과 크기를 비교합니다. 사본은 내용이 남는 사본과 같을 때만 제거됩니다."},
    {"duplicate_files_precise_method_desc", "정밀은 파일의 전체 내용을 비교합니다."},
    {"duplicate_files_subtitle_fast", "공간을 낭비하는, 이름과 크기가 같은 파일을 찾습니다."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur는 폴더에서 이름과 크기가 같은 파일을 찾습니다. 이런 파일은 대부분 서로의 사본입니다. 내용이 아니라 이름과 크기를 비교하며, 사본을 제거하기 전에 그 내용을 남는 사본과 비교하고 내용이 다른 파일은 보관합니다."},
};

constexpr TextPair kDutch[] = {
    {"base_folder_ignored_format", "%1$@ staat op %2$@, waarin je eigen bestanden staan, en wordt daarom niet gebruikt: %3$@ neemt de plaats in en hier wordt niets van jou aangeboden."},
    {"base_folder_overlap_format", "%1$@ staat op %2$@, dat %3$@ is, bevat of erin ligt, een andere map van je gegevens, en wordt daarom niet gebruikt: %4$@ neemt de plaats in."},
    {"base_folder_closed_format", "%1$@, de standaard van %2$@, leidt naar %3$@, waarin je eigen bestanden staan, en wordt daarom niet gebruikt, en niets neemt de plaats in: hier wordt niets daarin aangeboden."},
    {"base_folder_closed_overlap_format", "%1$@, de standaard van %2$@, leidt naar %3$@, dat %4$@ is, bevat of erin ligt, een andere map van je gegevens, en wordt daarom niet gebruikt, en niets neemt de plaats in: hier wordt niets daarin aangeboden."},
    {"base_folder_settings_format", "Sorvana Dazovur bewaart zijn instellingen in %1$@."},
    {"trash_downloads_below_minimum_age", "Korter dan %d dagen in de Prullenmand: wordt alleen verwijderd als je het zelf aanvinkt"},
    {"trash_downloads_below_minimum_age_singular", "Korter dan %d dag in de Prullenmand: wordt alleen verwijderd als je het zelf aanvinkt"},
    {"duplicate_files_kept_content_differs", "Behouden: de inhoud verschilt van de kopie die blijft, dus het is geen duplicaat."},
    {"duplicate_files_fast_method_desc", "Snel vergelijkt namen en groottes, niet de inhoud: een kopie wordt alleen verwijderd als de inhoud gelijk is aan die van de kopie die blijft."},
    {"duplicate_files_precise_method_desc", "Nauwkeurig vergelijkt de volledige inhoud van de bestanden."},
    {"duplicate_files_subtitle_fast", "Vind bestanden met dezelfde naam en grootte die ruimte verspillen."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur zoekt in je mappen naar bestanden met dezelfde naam en grootte, meestal kopieën van elkaar. Het vergelijkt namen en groottes, niet de inhoud: voordat een kopie wordt verwijderd, wordt de inhoud vergeleken met de kopie die blijft, en een bestand dat afwijkt blijft behouden."},
};

constexpr TextPair kPolish[] = {
    {"base_folder_ignored_format", "%1$@ wskazuje %2$@, gdzie są Twoje własne pliki, więc nie jest używany: zamiast niego używany jest %3$@ i nic Twojego nie jest tu proponowane."},
    {"base_folder_overlap_format", "%1$@ wskazuje %2$@, który jest folderem %3$@, zawiera go lub leży w nim, a to inny folder Twoich danych, więc nie jest używany: zamiast niego używany jest %4$@."},
    {"base_folder_closed_format", "%1$@, domyślny folder %2$@, prowadzi do %3$@, gdzie są Twoje własne pliki, więc nie jest używany i nic go nie zastępuje: nic, co w nim leży, nie jest tu proponowane."},
    {"base_folder_closed_overlap_format", "%1$@, domyślny folder %2$@, prowadzi do %3$@, który jest folderem %4$@, zawiera go lub leży w nim, a to inny folder Twoich danych, więc nie jest używany i nic go nie zastępuje: nic, co w nim leży, nie jest tu proponowane."},
    {"base_folder_settings_format", "Sorvana Dazovur przechowuje swoje ustawienia w %1$@."},
    {"trash_downloads_below_minimum_age", "W Koszu krócej niż wynosi minimum (dni: %d): usuwane tylko po zaznaczeniu przez Ciebie"},
    {"trash_downloads_below_minimum_age_singular", "W Koszu krócej niż %d dzień: usuwane tylko po zaznaczeniu przez Ciebie"},
    {"duplicate_files_kept_content_differs", "Zachowano: zawartość różni się od kopii, która zostaje, więc to nie duplikat."},
    {"duplicate_files_fast_method_desc", "Szybkie porównuje nazwy i rozmiary, nie zawartość: kopia jest usuwana tylko wtedy, gdy jej zawartość jest taka sama jak kopii, która zostaje."},
    {"duplicate_files_precise_method_desc", "Dokładne porównuje całą zawartość plików."},
    {"duplicate_files_subtitle_fast", "Znajdź pliki o tej samej nazwie i rozmiarze, które marnują miejsce."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur znajduje w Twoich folderach pliki o tej samej nazwie i rozmiarze, najczęściej kopie siebie nawzajem. Porównuje nazwy i rozmiary, nie zawartość: przed usunięciem kopii porównuje jej zawartość z kopią, która zostaje, a plik, który się różni, zostaje zachowany."},
};

constexpr TextPair kRussian[] = {
    {"base_folder_ignored_format", "%1$@ указывает на %2$@, где лежат ваши собственные файлы, поэтому эта папка не используется: вместо нее взята %3$@, и ничего вашего здесь не предлагается."},
    {"base_folder_overlap_format", "%1$@ указывает на %2$@, которая совпадает с %3$@, содержит ее или лежит внутри нее, а это другая папка ваших данных, поэтому эта папка не используется: вместо нее взята %4$@."},
    {"base_folder_closed_format", "%1$@, папка %2$@ по умолчанию, ведет в %3$@, где лежат ваши собственные файлы, поэтому она не используется и ничем не заменяется: ничего из нее здесь не предлагается."},
    {"base_folder_closed_overlap_format", "%1$@, папка %2$@ по умолчанию, ведет в %3$@, которая совпадает с %4$@, содержит ее или лежит внутри нее, а это другая папка ваших данных, поэтому она не используется и ничем не заменяется: ничего из нее здесь не предлагается."},
    {"base_folder_settings_format", "Sorvana Dazovur хранит свои настройки в %1$@."},
    {"trash_downloads_below_minimum_age", "В Корзине меньше минимального срока (дней: %d): удаляется, только если вы отметите его сами"},
    {"trash_downloads_below_minimum_age_singular", "В Корзине меньше %d дня: удаляется, только если вы отметите его сами"},
    {"duplicate_files_kept_content_differs", "Оставлено: содержимое отличается от остающейся копии, так что это не дубликат."},
    {"duplicate_files_fast_method_desc", "Быстрый сравнивает имена и размеры, а не содержимое: копия удаляется, только если ее содержимое совпадает с остающейся копией."},
    {"duplicate_files_precise_method_desc", "Точный сравнивает все содержимое файлов."},
    {"duplicate_files_subtitle_fast", "Находите файлы с одинаковыми именем и размером, которые зря занимают место."},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur находит в ваших папках файлы с одинаковыми именем и размером — чаще всего это копии друг друга. Сравниваются имена и размеры, а не содержимое: перед удалением копии ее содержимое сравнивается с остающейся копией, и отличающийся файл остается."},
};

constexpr TextPair kHindi[] = {
    {"base_folder_ignored_format", "%1$@ को %2$@ पर सेट किया गया है, जिसमें आपकी अपनी फ़ाइलें हैं, इसलिए इसका उपयोग नहीं होता: इसकी जगह %3$@ लिया जाता है, और यहां आपकी कोई चीज़ नहीं दिखाई जाती।"},
    {"base_folder_overlap_format", "%1$@ को %2$@ पर सेट किया गया है, जो आपके डेटा का दूसरा फ़ोल्डर %3$@ ही है, उसे रखता है या उसके अंदर है, इसलिए इसका उपयोग नहीं होता: इसकी जगह %4$@ लिया जाता है।"},
    {"base_folder_closed_format", "%2$@ का डिफ़ॉल्ट फ़ोल्डर %1$@, %3$@ तक ले जाता है, जिसमें आपकी अपनी फ़ाइलें हैं, इसलिए इसका उपयोग नहीं होता और इसकी जगह कुछ नहीं लिया जाता: इसके अंदर की कोई चीज़ यहां नहीं दिखाई जाती।"},
    {"base_folder_closed_overlap_format", "%2$@ का डिफ़ॉल्ट फ़ोल्डर %1$@, %3$@ तक ले जाता है, जो आपके डेटा का दूसरा फ़ोल्डर %4$@ ही है, उसे रखता है या उसके अंदर है, इसलिए इसका उपयोग नहीं होता और इसकी जगह कुछ नहीं लिया जाता: इसके अंदर की कोई चीज़ यहां नहीं दिखाई जाती।"},
    {"base_folder_settings_format", "Sorvana Dazovur अपनी सेटिंग्स %1$@ में रखता है।"},
    {"trash_downloads_below_minimum_age", "ट्रैश में %d दिन से कम समय से: केवल तभी हटेगा जब आप इसे स्वयं चुनें"},
    {"trash_downloads_below_minimum_age_singular", "ट्रैश में %d दिन से कम समय से: केवल तभी हटेगा जब आप इसे स्वयं चुनें"},
    {"duplicate_files_kept_content_differs", "रखा गया: इसकी सामग्री रहने वाली प्रति से अलग है, इसलिए यह डुप्लिकेट नहीं है।"},
    {"duplicate_files_fast_method_desc", "तेज़ नाम और आकार की तुलना करता है, सामग्री की नहीं: कोई प्रति तभी हटती है जब उसकी सामग्री रहने वाली प्रति जैसी हो।"},
    {"duplicate_files_precise_method_desc", "सटीक फ़ाइलों की पूरी सामग्री की तुलना करता है।"},
    {"duplicate_files_subtitle_fast", "एक ही नाम और आकार वाली फ़ाइलें खोजें जो जगह बर्बाद कर रही हैं।"},
    {"duplicate_files_intro_description_fast", "Sorvana Dazovur आपके फ़ोल्डरों में एक ही नाम और आकार वाली फ़ाइलें खोजता है, जो अक्सर एक-दूसरे की प्रतियां होती हैं। यह नाम और आकार की तुलना करता है, सामग्री की नहीं: किसी प्रति को हटाने से पहले उसकी सामग्री की तुलना रहने वाली प्रति से की जाती है, और अलग फ़ाइल रखी जाती है।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> userFiles() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
